// An otherwise empty program that carries a version block written by project_embed_version().
int main()
{
    return 0;
}
